<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>Interface</name>
    <message>
        <source>无标题</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>无法创建空文档。</source>
        <translation>Cannot create an empty document.</translation>
    </message>
    <message>
        <source>无法创建对话框。</source>
        <translation>Cannot create the dialog.</translation>
    </message>
    <message>
        <source>已删除本程序保存的全部设置。</source>
        <translation>All settings saved by this program have been removed.</translation>
    </message>
    <message>
        <source>未能删除本程序保存的全部设置。</source>
        <translation>Could not remove all settings saved by this program.</translation>
    </message>
    <message>
        <source>没有安装打印机。
请先在系统的打印设置中添加一台打印机，然后再打印。</source>
        <translation>No printers are installed.
Add a printer in the system&apos;s printer settings first, then print again.</translation>
    </message>
    <message>
        <source>找不到打印机“%s”。</source>
        <translation>Cannot find the printer “%s”.</translation>
    </message>
    <message>
        <source>打印失败：无法开始打印作业。</source>
        <translation>Printing failed: the print job could not be started.</translation>
    </message>
    <message>
        <source>路径太长，无法打开：完整路径最多可有 %zu 个字节，此路径有 %zu 个字节。</source>
        <translation>The path is too long to open: a full path may have at most %zu bytes, and this one has %zu bytes.</translation>
    </message>
    <message>
        <source>大于页面的图片</source>
        <translation>Pictures larger than the page</translation>
    </message>
    <message>
        <source>缩小到页面(&amp;F)：每个图片像素仍是方形，边缘清晰</source>
        <translation>&amp;Fit to page: every picture pixel stays square, with sharp edges</translation>
    </message>
    <message>
        <source>实际大小(&amp;A)：每英寸 96 像素，超出页面的部分不打印</source>
        <translation>&amp;Actual size: 96 pixels per inch; what lies beyond the page is not printed</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>picture</translation>
    </message>
    <message>
        <source>所有文件 (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>内存不足。</source>
        <translation>Out of memory.</translation>
    </message>
    <message>
        <source>找不到文件“%s”。</source>
        <translation>Cannot find the file “%s”.</translation>
    </message>
    <message>
        <source>路径“%s”无效。</source>
        <translation>The path “%s” is not valid.</translation>
    </message>
    <message>
        <source>打开的文件过多，无法打开“%s”。</source>
        <translation>Too many files are open to open “%s”.</translation>
    </message>
    <message>
        <source>无法访问“%s”：拒绝访问，或它不是普通文件。</source>
        <translation>Cannot access “%s”: access is denied, or it is not a regular file.</translation>
    </message>
    <message>
        <source>“%s”不是有效的文件。</source>
        <translation>“%s” is not a valid file.</translation>
    </message>
    <message>
        <source>“%s”正被使用，无法打开。</source>
        <translation>“%s” is in use and cannot be opened.</translation>
    </message>
    <message>
        <source>读写“%s”时发生硬件错误。</source>
        <translation>A hardware error occurred while reading or writing “%s”.</translation>
    </message>
    <message>
        <source>磁盘已满，无法写入“%s”。</source>
        <translation>The disk is full; cannot write “%s”.</translation>
    </message>
    <message>
        <source>读取“%s”时意外到达文件末尾。</source>
        <translation>Unexpected end of file while reading “%s”.</translation>
    </message>
    <message>
        <source>访问“%s”时出错。</source>
        <translation>An error occurred while accessing “%s”.</translation>
    </message>
    <message>
        <source>已不存在</source>
        <translation>no longer exists</translation>
    </message>
    <message>
        <source>无法读取：%s</source>
        <translation>cannot be read: %s</translation>
    </message>
    <message>
        <source>是文件夹</source>
        <translation>is a folder</translation>
    </message>
    <message>
        <source>是管道（FIFO）</source>
        <translation>is a pipe (FIFO)</translation>
    </message>
    <message>
        <source>不是普通文件</source>
        <translation>is not a regular file</translation>
    </message>
    <message>
        <source>打开的图片 %s %s，无法显示。</source>
        <translation>The opened picture %s %s and cannot be shown.</translation>
    </message>
    <message>
        <source>系统无法通知文件的变化（监视数已用尽，或文件系统不支持），改为每半秒检查一次显示的文件。</source>
        <translation>The system cannot report changes to files (no file watches are left, or the file system does not support them); the shown files are checked every half second instead.</translation>
    </message>
    <message>
        <source>内存不足：无法为%s取得内存。</source>
        <translation>Out of memory: cannot get memory for the %s.</translation>
    </message>
    <message>
        <source>内存不足：无法为%s取得 %llu 字节。</source>
        <translation>Out of memory: cannot get %2$llu bytes for the %1$s.</translation>
    </message>
    <message>
        <source>无法写入“%s”：%s。</source>
        <translation>Cannot write “%s”: %s.</translation>
    </message>
    <message>
        <source>光标下的像素</source>
        <translation>Pixel under the cursor</translation>
    </message>
    <message>
        <source>关闭(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>还没有打开图片，没有可以保存的内容。</source>
        <translation>No picture is open yet; there is nothing to save.</translation>
    </message>
    <message>
        <source>路径太长，无法打开：最多可有 %zu 个字节，此路径有 %zu 个。</source>
        <translation>The path is too long to open: it may have at most %zu bytes, and this one has %zu.</translation>
    </message>
    <message>
        <source>%s，但读取器读不了它：文件可能已损坏或不完整</source>
        <translation>%s, but its reader cannot read it: the file may be damaged or incomplete</translation>
    </message>
    <message>
        <source>%s：没有读取它的插件，安装软件包 %s 后即可打开</source>
        <translation>%s: no plugin reads it; install the package %s to open it</translation>
    </message>
    <message>
        <source>%s：Qt 没有读取这种格式的插件，请先转换成 PNG 等格式</source>
        <translation>%s: Qt has no plugin that reads this format; convert it to PNG or another format first</translation>
    </message>
    <message>
        <source>TGA 图片（类型 %d）：Qt 的读取器只读未压缩的真彩色 TGA（类型 2），请先转换成 PNG 等格式</source>
        <translation>TGA picture (type %d): Qt&apos;s reader reads only uncompressed true-colour TGA (type 2); convert it to PNG or another format first</translation>
    </message>
    <message>
        <source>TGA 图片</source>
        <translation>TGA picture</translation>
    </message>
    <message>
        <source>TIFF 图片</source>
        <translation>TIFF picture</translation>
    </message>
    <message>
        <source>WebP 图片</source>
        <translation>WebP picture</translation>
    </message>
    <message>
        <source>MNG 动画</source>
        <translation>MNG animation</translation>
    </message>
    <message>
        <source>ICNS 图标</source>
        <translation>ICNS icon</translation>
    </message>
    <message>
        <source>SVG 图片</source>
        <translation>SVG picture</translation>
    </message>
    <message>
        <source>PDF 文档</source>
        <translation>PDF document</translation>
    </message>
    <message>
        <source>HEIF 图片</source>
        <translation>HEIF picture</translation>
    </message>
    <message>
        <source>AVIF 图片</source>
        <translation>AVIF picture</translation>
    </message>
    <message>
        <source>OpenEXR 图片</source>
        <translation>OpenEXR picture</translation>
    </message>
    <message>
        <source>Photoshop 图片（PSD）</source>
        <translation>Photoshop picture (PSD)</translation>
    </message>
    <message>
        <source>JPEG 2000 图片</source>
        <translation>JPEG 2000 picture</translation>
    </message>
    <message>
        <source>JPEG XL 图片</source>
        <translation>JPEG XL picture</translation>
    </message>
    <message>
        <source>GIMP 图片（XCF）</source>
        <translation>GIMP picture (XCF)</translation>
    </message>
    <message>
        <source>PNG 图片</source>
        <translation>PNG picture</translation>
    </message>
    <message>
        <source>JPEG 图片</source>
        <translation>JPEG picture</translation>
    </message>
    <message>
        <source>GIF 图片</source>
        <translation>GIF picture</translation>
    </message>
    <message>
        <source>没有写入“%s”：文件名没有扩展名，无法知道要保存成哪种图片格式。
可用的扩展名：%s</source>
        <translation>Nothing was written to “%s”: the name has no extension, so the picture format to save in is not known.
Extensions that can be used: %s</translation>
    </message>
    <message>
        <source>没有写入“%s”：没有能写“.%s”格式的图片写入器。
可用的扩展名：%s</source>
        <translation>Nothing was written to “%s”: no picture writer can write the “.%s” format.
Extensions that can be used: %s</translation>
    </message>
    <message>
        <source>没有写入“%s”：打开的图片无法读取（%s）。</source>
        <translation>Nothing was written to “%s”: the opened picture cannot be read (%s).</translation>
    </message>
    <message>
        <source>没有写入“%s”：%s</source>
        <translation>Nothing was written to “%s”: %s</translation>
    </message>
    <message>
        <source>文件比它的文件头所说的短</source>
        <translation>the file is shorter than its header says</translation>
    </message>
    <message>
        <source>关于 discblend</source>
        <translation>About discblend</translation>
    </message>
    <message>
        <source>关于 pixpeek</source>
        <translation>About pixpeek</translation>
    </message>
    <message>
        <source>discblend 1.0 版</source>
        <translation>discblend version 1.0</translation>
    </message>
    <message>
        <source>pixpeek 1.0 版</source>
        <translation>pixpeek version 1.0</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>新建(&amp;N)	Ctrl+N</source>
        <translation>&amp;New	Ctrl+N</translation>
    </message>
    <message>
        <source>打开(&amp;O)...	Ctrl+O</source>
        <translation>&amp;Open...	Ctrl+O</translation>
    </message>
    <message>
        <source>保存(&amp;S)	Ctrl+S</source>
        <translation>&amp;Save	Ctrl+S</translation>
    </message>
    <message>
        <source>另存为(&amp;A)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>打印(&amp;P)...	Ctrl+P</source>
        <translation>&amp;Print...	Ctrl+P</translation>
    </message>
    <message>
        <source>打印预览(&amp;V)</source>
        <translation>Print Pre&amp;view</translation>
    </message>
    <message>
        <source>打印设置(&amp;R)...</source>
        <translation>P&amp;rint Setup...</translation>
    </message>
    <message>
        <source>最近文件</source>
        <translation>Recent File</translation>
    </message>
    <message>
        <source>退出(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>编辑(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>撤消(&amp;U)	Ctrl+Z</source>
        <translation>&amp;Undo	Ctrl+Z</translation>
    </message>
    <message>
        <source>剪切(&amp;T)	Ctrl+X</source>
        <translation>Cu&amp;t	Ctrl+X</translation>
    </message>
    <message>
        <source>复制(&amp;C)	Ctrl+C</source>
        <translation>&amp;Copy	Ctrl+C</translation>
    </message>
    <message>
        <source>粘贴(&amp;P)	Ctrl+V</source>
        <translation>&amp;Paste	Ctrl+V</translation>
    </message>
    <message>
        <source>查看(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>工具栏(&amp;T)</source>
        <translation>&amp;Toolbar</translation>
    </message>
    <message>
        <source>状态栏(&amp;S)</source>
        <translation>&amp;Status Bar</translation>
    </message>
    <message>
        <source>重新载入(&amp;R)	F5</source>
        <translation>&amp;Reload	F5</translation>
    </message>
    <message>
        <source>放大(&amp;I)	Ctrl++</source>
        <translation>Zoom &amp;In	Ctrl++</translation>
    </message>
    <message>
        <source>缩小(&amp;O)	Ctrl+-</source>
        <translation>Zoom &amp;Out	Ctrl+-</translation>
    </message>
    <message>
        <source>实际大小(&amp;A)	Ctrl+0</source>
        <translation>&amp;Actual Size	Ctrl+0</translation>
    </message>
    <message>
        <source>适合窗口(&amp;W)</source>
        <translation>Fit to &amp;Window</translation>
    </message>
    <message>
        <source>下一帧(&amp;N)</source>
        <translation>&amp;Next Frame</translation>
    </message>
    <message>
        <source>上一帧(&amp;P)</source>
        <translation>&amp;Previous Frame</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>关于 discblend(&amp;A)...</source>
        <translation>&amp;About discblend...</translation>
    </message>
    <message>
        <source>关于 pixpeek(&amp;A)...</source>
        <translation>&amp;About pixpeek...</translation>
    </message>
    <message>
        <source>就绪</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>扩展名</source>
        <translation>EXT</translation>
    </message>
    <message>
        <source>大写</source>
        <translation>CAP</translation>
    </message>
    <message>
        <source>数字</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>滚动</source>
        <translation>SCRL</translation>
    </message>
    <message>
        <source>改写</source>
        <translation>OVR</translation>
    </message>
    <message>
        <source>记录</source>
        <translation>REC</translation>
    </message>
    <message>
        <source>改变窗口大小</source>
        <translation>Change the window size</translation>
    </message>
    <message>
        <source>改变窗口位置</source>
        <translation>Change the window position</translation>
    </message>
    <message>
        <source>将窗口缩小成图标</source>
        <translation>Reduce the window to an icon</translation>
    </message>
    <message>
        <source>把窗口放大到最大尺寸</source>
        <translation>Enlarge the window to full size</translation>
    </message>
    <message>
        <source>切换到下一个文档窗口</source>
        <translation>Switch to the next document window</translation>
    </message>
    <message>
        <source>切换到先前的文档窗口</source>
        <translation>Switch to the previous document window</translation>
    </message>
    <message>
        <source>关闭活动的窗口并提示保存所有文档</source>
        <translation>Close the active window and prompt to save the documents</translation>
    </message>
    <message>
        <source>把窗口恢复到正常大小</source>
        <translation>Restore the window to normal size</translation>
    </message>
    <message>
        <source>激活任务表</source>
        <translation>Activate the task list</translation>
    </message>
    <message>
        <source>关闭打印预览模式
取消预阅</source>
        <translation>Close print preview mode
Cancel Preview</translation>
    </message>
    <message>
        <source>建立新文档
新建</source>
        <translation>Create a new document
New</translation>
    </message>
    <message>
        <source>打开一个现有文档
打开</source>
        <translation>Open an existing document
Open</translation>
    </message>
    <message>
        <source>关闭活动文档
关闭</source>
        <translation>Close the active document
Close</translation>
    </message>
    <message>
        <source>保存活动文档
保存</source>
        <translation>Save the active document
Save</translation>
    </message>
    <message>
        <source>将活动文档以一个新文件名保存
另存为</source>
        <translation>Save the active document under a new name
Save As</translation>
    </message>
    <message>
        <source>改变打印选项
页面设置</source>
        <translation>Change the printing options
Page Setup</translation>
    </message>
    <message>
        <source>改变打印机及打印选项
打印设置</source>
        <translation>Change the printer and printing options
Print Setup</translation>
    </message>
    <message>
        <source>打印活动文档
打印</source>
        <translation>Print the active document
Print</translation>
    </message>
    <message>
        <source>显示整页
打印预览</source>
        <translation>Display full pages
Print Preview</translation>
    </message>
    <message>
        <source>打开该文档</source>
        <translation>Open this document</translation>
    </message>
    <message>
        <source>删除被选对象
删除</source>
        <translation>Erase the selection
Erase</translation>
    </message>
    <message>
        <source>全部删除
全部删除</source>
        <translation>Erase everything
Erase All</translation>
    </message>
    <message>
        <source>复制被选对象并将其置于剪贴板上
复制</source>
        <translation>Copy the selection and put it on the Clipboard
Copy</translation>
    </message>
    <message>
        <source>剪切被选对象并将其置于剪贴板上
剪切</source>
        <translation>Cut the selection and put it on the Clipboard
Cut</translation>
    </message>
    <message>
        <source>查找指定的正文
查找</source>
        <translation>Find the specified text
Find</translation>
    </message>
    <message>
        <source>插入剪贴板内容
粘贴</source>
        <translation>Insert the Clipboard contents
Paste</translation>
    </message>
    <message>
        <source>重复上一步操作
重复</source>
        <translation>Repeat the last action
Repeat</translation>
    </message>
    <message>
        <source>用不同的正文替换指定的正文
替换</source>
        <translation>Replace the specified text with different text
Replace</translation>
    </message>
    <message>
        <source>选择整个文档
选择全部</source>
        <translation>Select the entire document
Select All</translation>
    </message>
    <message>
        <source>撤消最后一步操作
撤消</source>
        <translation>Undo the last action
Undo</translation>
    </message>
    <message>
        <source>重新执行先前已撤消的操作
重新执行</source>
        <translation>Redo the previously undone action
Redo</translation>
    </message>
    <message>
        <source>将活动的窗口分隔成窗格
分隔</source>
        <translation>Split the active window into panes
Split</translation>
    </message>
    <message>
        <source>显示程序信息，版本号和版权
关于</source>
        <translation>Display program information, version number and copyright
About</translation>
    </message>
    <message>
        <source>退出应用程序；提示保存文档
退出</source>
        <translation>Quit the application; prompts to save documents
Exit</translation>
    </message>
    <message>
        <source>切换到下一个窗格
下一窗格</source>
        <translation>Switch to the next window pane
Next Pane</translation>
    </message>
    <message>
        <source>切换回前一个窗格
前一窗格</source>
        <translation>Switch back to the previous window pane
Previous Pane</translation>
    </message>
    <message>
        <source>显示或隐藏工具栏
显隐工具栏</source>
        <translation>Show or hide the toolbar
Toggle Toolbar</translation>
    </message>
    <message>
        <source>显示或隐藏状态栏
显隐状态栏</source>
        <translation>Show or hide the status bar
Toggle Status Bar</translation>
    </message>
    <message>
        <source>重新读取显示的文件，不论它们看起来是否改变
重新载入</source>
        <translation>Read the shown files again, whether or not they seem to have changed
Reload</translation>
    </message>
    <message>
        <source>当前文件夹 %s 中没有背景图片 %s，无法合成。</source>
        <translation>The current folder %s has no background picture %s; nothing can be composited.</translation>
    </message>
    <message>
        <source>当前文件夹 %s 中没有背景图片 %s，无法合成；可将 %s 复制到该文件夹。</source>
        <translation>The current folder %s has no background picture %s; nothing can be composited. You can copy %s into that folder.</translation>
    </message>
    <message>
        <source>当前文件夹 %s 中的背景图片 %s %s，无法合成。</source>
        <translation>In the current folder %s, the background picture %s %s; nothing can be composited.</translation>
    </message>
    <message>
        <source>不是完整的未压缩 24 位 BMP 图片</source>
        <translation>is not a complete uncompressed 24-bit BMP picture</translation>
    </message>
    <message>
        <source>vorla.bmp 不是完整的未压缩 24 位 BMP 图片，无法作为背景。</source>
        <translation>vorla.bmp is not a complete uncompressed 24-bit BMP picture and cannot be the background.</translation>
    </message>
    <message>
        <source>打开的文件不是未压缩的 24 位 BMP 图片：文件头未通过检查。</source>
        <translation>The opened file is not an uncompressed 24-bit BMP picture: its header failed the check.</translation>
    </message>
    <message>
        <source>内存不足，无法合成图片。</source>
        <translation>Out of memory; the pictures cannot be composited.</translation>
    </message>
    <message>
        <source>无法写入 mid.bmp，合成结果没有保存。</source>
        <translation>Cannot write mid.bmp; the composite was not saved.</translation>
    </message>
    <message>
        <source>打开的图片中没有圆盘（%s），无法合成。</source>
        <translation>The opened picture has no disc (%s); nothing can be composited.</translation>
    </message>
    <message>
        <source>打开的图片中的圆盘不合要求（%s），无法合成。</source>
        <translation>The disc in the opened picture is not usable (%s); nothing can be composited.</translation>
    </message>
    <message>
        <source>行表</source>
        <translation>row table</translation>
    </message>
    <message>
        <source>无法打开“%s”读取，无法合成。</source>
        <translation>Cannot open “%s” for reading; nothing can be composited.</translation>
    </message>
    <message>
        <source>合成结果</source>
        <translation>composite</translation>
    </message>
    <message>
        <source>透明度平面</source>
        <translation>alpha plane</translation>
    </message>
    <message>
        <source>覆盖掩模</source>
        <translation>coverage mask</translation>
    </message>
    <message>
        <source>图片太大：%d × %d 的图片在背景的 (%d, %d) 处合成，需要至少 %lld × %lld 的 vorla.bmp，而它只有 %d × %d。</source>
        <translation>The picture is too large: a %d × %d picture composited at (%d, %d) on the background needs a vorla.bmp of at least %lld × %lld, and it is only %d × %d.</translation>
    </message>
    <message>
        <source>打开的文件无法合成：%s。</source>
        <translation>The opened file cannot be composited: %s.</translation>
    </message>
    <message>
        <source>第 %d 帧，共 %d 帧</source>
        <translation>Frame %d of %d</translation>
    </message>
    <message>
        <source>图片 (%1)</source>
        <translation>Pictures (%1)</translation>
    </message>
    <message>
        <source>文件在读取时变短了</source>
        <translation>the file became shorter while it was read</translation>
    </message>
    <message>
        <source>%s 图片（%lld × %lld）无法解码：%s</source>
        <translation>The %s picture (%lld × %lld) cannot be decoded: %s</translation>
    </message>
    <message>
        <source>图片不完整：只有 %lld 行（共 %lld 行）</source>
        <translation>The picture is incomplete: it has only %lld of its %lld rows</translation>
    </message>
    <message>
        <source>BMP 文件头不完整，文件只有 %lld 字节</source>
        <translation>an incomplete BMP header: the file has only %lld bytes</translation>
    </message>
    <message>
        <source>BMP 文件，信息头 %lld 字节</source>
        <translation>a BMP file with a %lld-byte information header</translation>
    </message>
    <message>
        <source>BMP 文件，信息头 %lld 字节，%lld 位，压缩方式 %lld</source>
        <translation>a BMP file with a %lld-byte information header, %lld bits per pixel, compression %lld</translation>
    </message>
    <message>
        <source>文件是空的</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>既不是 BMP，也不是其他可读的图片格式</source>
        <translation>neither a BMP nor any other readable picture format</translation>
    </message>
    <message>
        <source>不是可识别的图片（%s）</source>
        <translation>Not a recognisable picture (%s)</translation>
    </message>
    <message>
        <source>图片不完整，且按其方向标记需要旋转</source>
        <translation>the picture is incomplete and its orientation tag asks for it to be turned</translation>
    </message>
    <message>
        <source>是 %d × %d 的 %s 图片，超过了可解码的 8192 × 8192 像素</source>
        <translation>is a %d × %d %s picture, larger than the 8192 × 8192 pixels that can be decoded</translation>
    </message>
    <message>
        <source>文件不完整：%d × %d 的图片需要 %llu 字节像素数据，文件中只有 %llu 字节。</source>
        <translation>The file is incomplete: a %d × %d picture needs %llu bytes of pixel data, and the file holds only %llu bytes.</translation>
    </message>
    <message>
        <source>图片的宽度和高度须为正数，此图片为 %d × %d。</source>
        <translation>A picture&apos;s width and height must be positive; this picture is %d × %d.</translation>
    </message>
    <message>
        <source>图片太大（%d × %d），最多可显示 %lld 个像素（8192 × 8192）</source>
        <translation>The picture is too large (%d × %d): at most %lld pixels (8192 × 8192) can be shown</translation>
    </message>
    <message>
        <source>内存不足，无法读取图片</source>
        <translation>Out of memory; the picture cannot be read</translation>
    </message>
    <message>
        <source>第 %d 个扫描没有图像数据</source>
        <translation>scan %d has no image data</translation>
    </message>
    <message>
        <source>扫描多于 %d 个（没有图片需要这么多）</source>
        <translation>more than %d scans (no picture needs that many)</translation>
    </message>
    <message>
        <source>GIF 的逻辑屏幕（%u × %u）远大于其第一帧（%u × %u）</source>
        <translation>the GIF&apos;s logical screen (%u × %u) is far larger than its first frame (%u × %u)</translation>
    </message>
    <message>
        <source>GIF 第 %d 帧的 LZW 最小码长为 %u，有效的是 1 到 8</source>
        <translation>frame %d of the GIF has an LZW minimum code size of %u; valid sizes are 1 to 8</translation>
    </message>
    <message>
        <source>TIFF 的目录说图片是 %llu × %llu，读取器说 %d × %d</source>
        <translation>the TIFF&apos;s directory says the picture is %llu × %llu, the reader says %d × %d</translation>
    </message>
    <message>
        <source>TIFF 的图像数据只有 %llu 字节，而 %d × %d 的图片以其压缩方式 %llu 至少需要 %llu 字节</source>
        <translation>the TIFF&apos;s image data has only %llu bytes, and a %d × %d picture in its compression %llu needs at least %llu bytes</translation>
    </message>
    <message>
        <source>WebP 文件不完整：它声明 %llu 字节，文件只有 %llu 字节</source>
        <translation>the WebP file is incomplete: it claims %llu bytes, and the file has only %llu bytes</translation>
    </message>
    <message>
        <source>WebP 的文件头说图片是 %llu × %llu，读取器说 %d × %d</source>
        <translation>the WebP&apos;s header says the picture is %llu × %llu, the reader says %d × %d</translation>
    </message>
    <message>
        <source>BMP 的 RLE 编码越出了图片（自下而上第 %llu 行）</source>
        <translation>the BMP&apos;s RLE codes run past the picture (row %llu from the bottom)</translation>
    </message>
    <message>
        <source>文件只有 %llu 字节，而 %d × %d 的 %s 图片至少需要 %llu 字节</source>
        <translation>the file has only %llu bytes, and a %d × %d %s picture needs at least %llu bytes</translation>
    </message>
    <message>
        <source>压缩的图像数据结束之后还有数据</source>
        <translation>there is data after the end of the compressed image data</translation>
    </message>
    <message>
        <source>图像数据解压后多于图片各行所需的 %llu 字节</source>
        <translation>the image data unpacks to more than the %llu bytes that the picture&apos;s rows need</translation>
    </message>
    <message>
        <source>PNG 文件头（IHDR）无效</source>
        <translation>the PNG header (IHDR) is not valid</translation>
    </message>
    <message>
        <source>第 %d 个数据块不是有效的 PNG 数据块</source>
        <translation>chunk %d is not a valid PNG chunk</translation>
    </message>
    <message>
        <source>一个数据块声称的长度超出了文件</source>
        <translation>a chunk claims a length beyond the end of the file</translation>
    </message>
    <message>
        <source>打开的图片就是 mid.bmp：合成结果不写入文件，以免覆盖这张图片。</source>
        <translation>The opened picture is mid.bmp itself: the composite is not written, so as not to overwrite this picture.</translation>
    </message>
    <message>
        <source>vorla.bmp 无法作为背景：%s。</source>
        <translation>vorla.bmp cannot be the background: %s.</translation>
    </message>
    <message>
        <source>透明背景：棋盘格(&amp;C)</source>
        <translation>Transparency: &amp;Checkerboard</translation>
    </message>
    <message>
        <source>透明背景：白色(&amp;H)</source>
        <translation>Transparency: W&amp;hite</translation>
    </message>
    <message>
        <source>透明背景：颜色(&amp;L)...</source>
        <translation>Transparency: Co&amp;lour...</translation>
    </message>
    <message>
        <source>透明背景的颜色</source>
        <translation>Transparency Colour</translation>
    </message>
    <message>
        <source>图片已损坏：解码器报告“%s”</source>
        <translation>The picture is damaged: the decoder reports “%s”</translation>
    </message>
    <message>
        <source>图片已损坏：解码器报告“%s”，只显示其前 %lld 行（共 %lld 行）</source>
        <translation>The picture is damaged: the decoder reports “%s”; only its first %lld of its %lld rows are shown</translation>
    </message>
    <message>
        <source>解码器报告图片已损坏（%s）</source>
        <translation>the decoder reports the picture damaged (%s)</translation>
    </message>
    <message>
        <source>渐进式 JPEG 不完整：文件在第 %d 个扫描处就结束了</source>
        <translation>an incomplete progressive JPEG: the file ends at its scan %d</translation>
    </message>
    <message>
        <source>注释和应用数据段多于 %d 个（没有图片需要这么多）</source>
        <translation>more than %d comment and application segments (no picture needs that many)</translation>
    </message>
    <message>
        <source>算术编码的各个扫描共需解码的块多于 %d 个</source>
        <translation>the arithmetic-coded scans need more than %d blocks decoded in all</translation>
    </message>
    <message>
        <source>文字等附加数据块多于 %d 个（没有图片需要这么多）</source>
        <translation>more than %d text and other metadata chunks (no picture needs that many)</translation>
    </message>
    <message>
        <source>文字等附加数据解压后多于 %llu 字节</source>
        <translation>the text and other metadata chunks unpack to more than %llu bytes</translation>
    </message>
    <message>
        <source>%s：%s。</source>
        <translation>%s: %s.</translation>
    </message>
</context>
</TS>
